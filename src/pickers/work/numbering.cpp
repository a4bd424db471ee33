/*
 * Assigns the next work order or invoice number from a counter kept in a table. Each function
 * describes its counter, with the test that tells when it is switched off, and leaves the
 * advancing to the shell.
 */
#include "pickers/work/numbering.hpp"

#include "platform/tables/text.hpp"
#include "shell/data/counters.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/popups/names.hpp"

namespace pickers {
namespace {

constexpr std::size_t numberWidth = 16;
constexpr std::size_t worksheetInvoiceWidth = 15;

} // namespace

void wonumass(tables::Workspace& workspace, forms::Prompts& prompts) {
    // Zero switches this counter off, but not the invoice counter below, which is off only under
    // zero.
    const shell::Counter counter{"znumber", "lstwonum", numberWidth, [](double last) { return last <= 0; },
                                 true};
    shell::assignNumber(workspace, prompts, counter, "zlog.wonumber");
}

void invnoass(tables::Workspace& workspace, forms::Prompts& prompts, const std::string& popfield) {
    shell::Counter counter{"nextinv", "assinv", numberWidth, [](double last) { return last < 0; }, true};
    if (!shell::tableExists(workspace, counter.table))
        return;

    // The name is compared whole, so trailing blanks have to go first.
    const std::string target = tables::trimRight(popfield);
    if (target == "rm3head.invoice")
        counter.widest = worksheetInvoiceWidth;
    const shell::Names invoiceFields{"ttran.invoice", "ttranpay.invoice", "rm3head.invoice", "vjob.invnbr",
                                     "vtquote.invoice"};
    if (invoiceFields.matches(target)) {
        shell::assignNumber(workspace, prompts, counter, target);
        return;
    }

    // The counter is advanced before the name is looked at, so a name that is neither an invoice
    // field nor a batch still uses up a number.
    const shell::Draw draw = shell::drawNumber(workspace, counter);
    if (!draw.refusal.empty())
        prompts.tell(draw.refusal);
    if (draw && target.starts_with("batch"))
        workspace.set("batchno", tables::padRight(draw.number, numberWidth));
}

} // namespace pickers
