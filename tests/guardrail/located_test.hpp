#pragma once

#include "guardrail_test.hpp"
#include "support/geo/sample_files.hpp"
#include "support/geo/web_services.hpp"

namespace guardrail {

/// An office on May 17, 2011, whose geocoding service finds Elm Street everywhere.
class LocatedTest : public GuardrailTest {
protected:
    LocatedTest() {
        application.settings().set("cfsysdate", tables::Date(2011, 5, 17));
        application.desktop().onFailure = [this](const std::string& failure) { logged.push_back(failure); };
        support::writeFile(geo::servicesFile, server.settings());
        server.answer(support::addressAnswer("412 Elm Street, Millbrook"));
    }

    /// Leaves the service itself in reach.
    void loseReachabilityHost() const {
        support::writeFile(geo::servicesFile, "[geocoding]\nhost=" + server.service().host + "\nkey=k\n");
    }

    /// Taken at 41.40339 south, 83.25 west.
    std::string photograph(const std::string& name,
                           const std::string& dateTime = "2010:04:03 09:30:00") const {
        support::writePhotograph(name, {dateTime, "S 41/1 24/1 122/10", "W 83/1 15/1 0/1"});
        return (folder.path() / name).string();
    }

    support::WebServices server;
    std::vector<std::string> logged;
};

} // namespace guardrail
