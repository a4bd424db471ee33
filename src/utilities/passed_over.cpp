/*
 * Runs one piece of work at a time and turns the table engine's exceptions into lines of text,
 * which pile up in lines_ until tell shows them together. An exception of another kind is not
 * caught and ends the caller's run.
 */
#include "utilities/passed_over.hpp"

#include "platform/tables/error.hpp"
#include "platform/tables/finding.hpp"

namespace utilities {

PassedOver::Outcome PassedOver::attempt(const std::string& name, const std::function<void()>& work) {
    try {
        work();
        return Outcome::Done;
    } catch (const tables::InUse&) {
        // Unlike the other two failures this one is not logged, as running the command again is
        // enough.
        lines_ += "\n" + name + ": in use, by another user or by a form that is open here. Running " +
                  command_ + " again once it is closed mends this.";
        return Outcome::InUse;
    } catch (const tables::MissingField& failure) {
        // Without a missingFieldMend the advice is RestoreFile.
        lines_ += "\n" + name + ": " + failure.what() + " " +
                  tables::sayMend(missingFieldMend_ ? missingFieldMend_(failure)
                                                    : tables::Finding::Mend::RestoreFile);
        prompts_.log(name + ": " + failure.what());
        return Outcome::Failed;
    } catch (const tables::Error& failure) {
        lines_ += "\n" + name + ": " + failure.what();
        prompts_.log(name + ": " + failure.what());
        return Outcome::Failed;
    }
}

void PassedOver::tell(const std::string& heading, const std::string& advice) const {
    prompts_.tell(heading + "\n" + lines_ + "\n\n" + advice);
}

} // namespace utilities
