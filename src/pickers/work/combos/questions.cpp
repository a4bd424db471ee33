/*
 * Turns the name that a combo is bound to into the number of a form question, or into nothing when
 * no entry fits. The field lookups share one helper, which wants a given table alias, a dot and
 * then a whole field name. The lookup for report variables has no alias to check and goes by how
 * the name begins, so the order of its list matters. The tables are built within the call, so the
 * functions share no state and may be called in any order.
 */
#include "pickers/work/combos/questions.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace pickers {
namespace {

// One question with the fields that share its answers. The views point at string literals, so they
// stay valid however the lists are copied.
struct Answers {
    int box;
    std::vector<std::string_view> fields;
};

Question questionOfField(std::string_view source, const std::string& alias,
                         const std::vector<Answers>& questions) {
    // The dot belongs to the test: with the alias "oh1", "oh1.bus" passes, while "oh10.bus" and
    // "OH1.bus" give nothing.
    if (!source.starts_with(alias + "."))
        return std::nullopt;
    // "oh1.pos_a" loses four characters and becomes "pos_a", which is found under 61. Fields are
    // compared whole, so "oh1.pos" finds nothing.
    source.remove_prefix(alias.size() + 1);
    for (const auto& [box, fields] : questions)
        if (std::ranges::find(fields, source) != fields.end())
            return box;
    return std::nullopt;
}

} // namespace

Question accidentQuestion(std::string_view source) {
    // No field stands under two questions, so the order of these rows carries no meaning.
    const std::vector<Answers> questions{
        {2, {"severe"}},
        {4, {"hitskip"}},
        {61, {"pos_a", "pos_b", "pos_c", "pos_d"}},
        {62, {"safe_a", "safe_b", "safe_c", "safe_d"}},
        {63, {"airbag_a", "airbag_b", "airbag_c", "airbag_d"}},
        {64, {"airbags_a", "airbags_b", "airbags_c", "airbags_d"}},
        {65, {"eject_a", "eject_b", "eject_c", "eject_d"}},
        {66, {"trap_a", "trap_b", "trap_c", "trap_d"}},
        {67, {"injury_a", "injury_b", "injury_c", "injury_d"}},
        {70, {"locnm_a", "locnm_b"}},
        {71, {"type_a", "type_b"}},
        {79, {"preca_a", "preca_b"}},
        {80, {"contc_a", "contc_b"}},
        {81, {"defect_a", "defect_b"}},
        {82, {"soe_a1", "soe_a2", "soe_a3", "soe_a4", "soe_b1", "soe_b2", "soe_b3", "soe_b4"}},
        {83, {"firsthe_a", "firsthe_b", "mosthe_a", "mosthe_b"}},
        {88, {"control_a", "control_b"}},
        {89, {"frdir_a", "frdir_b", "todir_a", "todir_b"}},
        {90, {"cond_a", "cond_b"}},
        {91, {"dui_a", "dui_b"}},
        {92, {"duits_a", "duits_b", "drugts_a", "drugts_b"}},
        {93, {"duitt_a", "duitt_b"}},
        {96, {"drugtt_a", "drugtt_b"}},
        {97, {"drugtr_a1", "drugtr_a2", "drugtr_b1", "drugtr_b2"}},
        {98, {"type_inter"}},
        {99, {"occur"}},
        {100, {"roadcont"}},
        {101, {"roadc_1", "roadc_2"}},
        {105, {"impact"}},
        {106, {"weather"}},
        {107, {"light_1", "light_2"}},
        {108, {"bus"}},
        {109, {"workzone", "workers", "hazmat"}},
        {110, {"typezone"}},
        {111, {"loczone"}},
        {129, {"hazmatre"}},
    };
    return questionOfField(source, "oh1", questions);
}

Question accidentReportQuestion(std::string_view source) {
    // The first that fits decides, so "airbags" stands before "airbag".
    const std::vector<std::pair<std::string_view, int>> prefixes{
        {"severe", 2},     {"hitskip", 4},    {"pos", 61},       {"safe", 62},     {"airbags", 64},
        {"airbag", 63},    {"eject", 65},     {"trap", 66},      {"injury", 67},   {"locnm", 70},
        {"preca", 79},     {"contc", 80},     {"defect", 81},    {"soe", 82},      {"firsthe", 83},
        {"mosthe", 83},    {"control", 88},   {"frdir", 89},     {"todir", 89},    {"cond", 90},
        {"duits", 92},     {"duitt", 93},     {"dui", 91},       {"drugts", 92},   {"drugtt", 96},
        {"drugtr", 97},    {"type_int", 98},  {"typezone", 110}, {"type", 71},     {"occur", 99},
        {"roadcont", 100}, {"roadc", 101},    {"impact", 105},   {"weather", 106}, {"light", 107},
        {"bus", 108},      {"workzone", 109}, {"loczone", 111},  {"workers", 109}, {"hazmatre", 129},
        {"hazmat", 109},
    };
    // "airbag_a" fails "airbags" and goes on to "airbag", which gives 63; "airbags_a" stops at 64.
    // The same care puts "duits" and "duitt" before "dui", "type_int" and "typezone" before
    // "type", "roadcont" before "roadc" and "hazmatre" before "hazmat". A new prefix must stand
    // before any shorter one that it begins with.
    for (const auto& [prefix, box] : prefixes)
        if (source.starts_with(prefix))
            return box;
    return std::nullopt;
}

Question culvertQuestion(std::string_view source) {
    const std::vector<Answers> questions{
        {1, {"class"}},
        {8, {"roadid"}},
        {9, {"maintres"}},
        {13, {"shape", "inshape", "outshape"}},
        {14, {"matmake", "inmat", "outmat"}},
        {18, {"gage1", "gage2", "ingage", "outgage"}},
        {20, {"protect"}},
        {23, {"hcondi", "hcondo"}},
        {26, {"modtype"}},
        {28, {"modmat"}},
        {46, {"abrcond"}},
        {48, {"cpinlet", "cpoutlet"}},
    };
    return questionOfField(source, "culvert", questions);
}

Question cr86Question(std::string_view source) {
    // The first fifteen fields share the answers of question 1; the last three have a question
    // each, so "cr86.sixteen" gives 16.
    const std::vector<Answers> questions{
        {1,
         {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven", "twelve",
          "thirteen", "fourteen", "fifteen"}},
        {16, {"sixteen"}},
        {17, {"seventeen"}},
        {18, {"eighteen"}},
    };
    return questionOfField(source, "cr86", questions);
}

} // namespace pickers
