/*
 * Checks which picker a dispatcher selects for a target, without opening it. A case gives the
 * target, the settings of the caller and the expected outcome, which is the name of a program or
 * the text of a refusal. The tests deal in turn with names that fit several rules, with settings
 * that change the answer, and with tables that must exist before their picker is offered.
 */
#include "support/office/office_test.hpp"

namespace {

const std::string unknown = "Popup selection is not available for this field";

struct RouteCase {
    std::string target;
    std::string outcome; ///< a program, or a refusal
    // Variables declared before the question is asked; without them the dispatcher sees a caller
    // that has set nothing.
    tables::Row settings;
};

class WorkDispatchersTest : public support::OfficeTest {
protected:
    void check(const std::string& dispatcher, const std::vector<RouteCase>& cases) {
        for (const RouteCase& one : cases) {
            // A fresh workspace for each case keeps the settings of one from deciding the next.
            tables::Workspace caller(application.settings());
            for (const auto& [name, value] : one.settings)
                caller.declare(name, value);
            const shell::Route route = routeFor(catalog.dispatchers().at(dispatcher), caller, one.target);
            // The two texts are joined, so one comparison covers both kinds of answer. An empty
            // outcome means that there is neither a program nor a refusal.
            EXPECT_EQ(route.program + route.refusal, one.outcome) << one.target;
        }
    }
};

TEST_F(WorkDispatchersTest, OverlappingFragmentsGoByTheirOrder) {
    const tables::Row costTable{{"cfmatp", "Cost Table File"}};
    const tables::Row fixed{{"cfiemp", "JAB"}};
    // The targets contain one another's fragments, so reordering the rules can change the answers:
    // bmatloc must reach getinvl before the shorter bmat applies, and brtwp must not be taken for
    // btwp. A fixed employee blocks bemp, but not d1emp or abcemp.
    check("tbvmpop", {
                         {"bmatloc", "getinvl"},
                         {"bmat1", "getmatgp"},
                         {"bmat1", "getmat", costTable},
                         {"bcd1", "getbucds", costTable},
                         {"bcd2", "getbucd2", costTable},
                         {"bcdo", "getmtab", costTable},
                         {"bcd3", "getmat", costTable},
                         {"brtwp", "gettwpr"},
                         {"btwp", "gettwp"},
                         {"beloc", "getrdelc"},
                         {"bxloc", "getrdsec"},
                         {"d1rdname9", "getroad"},
                         {"bemp", "Employee already selected", fixed},
                         {"d1emp", "getemp", fixed},
                         {"abcemp", "getemp", fixed},
                         {"abcuser", "getzuser"},
                         {"RM3HEAD.TWP", unknown},
                     });
    // A variable that contains unit is served, while the field unit of a record is refused.
    check("poptownr",
          {{"unitb", "gettwpr"}, {"eunit", "gettwpr"}, {"btname", "gettwprn"}, {"townr.unit", unknown}});
}

TEST_F(WorkDispatchersTest, SettingsChooseThePickerOrRefuse) {
    // The trailing blanks belong to the test: the name has to match in spite of them, whereas the
    // plural Engineers further down must not match.
    const std::pair<std::string, tables::Value> county{"cfcompany", "Oslan County Engineer  "};
    const std::pair<std::string, tables::Value> fixed{"cfiemp", "JAB"};
    // An employee setting of mere blanks counts as none. With a real one, selemp and foreman are
    // refused, but takeby still gets its list, and so does foreman when the county is set.
    check("tbvmpop", {
                         {"rm3det.emp1", "getemp"},
                         {"rm3det.emp1", "getemp2n", {county, {"cfiemp", "   "}}},
                         {"rm3det.emp1", "getemp", {{"cfcompany", "Oslan County Engineers"}}},
                         {"rm3head.selemp", "Employee already selected", {county, fixed}},
                         {"rm3head.takeby", "getemp2n", {county, fixed}},
                         {"rm3crew.foreman", "getemp", {county}},
                         {"rm3crew.foreman", "Employee already selected", {fixed}},
                         {"rm3det.eq1", "getveh"},
                         {"rm3det.eq1", "geteqp", {{"cfeqpp", "Cost Table File"}}},
                         {"bstru", "getguard", {{"which_str", "Guardrail"}}},
                         {"bstru", ""},
                     });
}

TEST_F(WorkDispatchersTest, OnlyGatedRowsAskForTheirTable) {
    const tables::Row bridge{{"which_str", "Bridge"}};
    // The same missing table matters for one target and not for another: rm3head.project goes to
    // getwork, while maint2.project is refused.
    check("tbvmpop", {
                         {"maint2.sign_id", "getsignno"},
                         {"rm3head.sign_no", "Sign File not found"},
                         {"rm3head.project", "getwork"},
                         {"maint2.project", "Project/Work Order File not found"},
                         {"rm3head.phone", "Vendor File not found"},
                         {"guard.material", "KVX Master File not found"},
                         {"bstru", "Culvert/Bridge File not found", bridge},
                     });
    // An empty table with a single field is enough to turn the refusal for a bridge into getbrdg,
    // so it is the existence of the table that is tested.
    create({"culvert", {tables::character("culv_no", 20)}});
    check("tbvmpop", {{"bstru", "getbrdg", bridge}});
}

} // namespace
