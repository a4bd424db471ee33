#pragma once

#include "office/new_tables.hpp"

#include <array>

// The pieces of the invented county.
namespace office {

struct Township {
    const char* unit;
    const char* name;
    const char* city;
    const char* zip;
    const char* clerkFirstName;
    const char* clerkLastName;
};

inline constexpr std::array townships{
    Township{"ALD", "Alder", "Alderwick", "44790", "Ruth", "Hostetler"},
    Township{"BRI", "Briar Hill", "Briarton", "44791", "Glenn", "Okafor"},
    Township{"CLE", "Clearfork", "Alderwick", "44790", "Marian", "Voss"},
    Township{"DUN", "Dunmore", "Dunmore Mills", "44792", "Walter", "Pruitt"},
    Township{"ELK", "Elk Run", "Elk Falls", "44793", "Denise", "Kowalski"},
    Township{"FAI", "Fairhaven", "Briarton", "44791", "Carl", "Yoder"},
    Township{"GRE", "Greenleaf", "Greenleaf", "44794", "Anita", "Marsh"},
    Township{"HAR", "Harlow", "Harlow Center", "44795", "Dale", "O'Connell"},
    Township{"MIL", "Millstone", "Dunmore Mills", "44792", "Joyce", "Tanaka"},
    Township{"PIN", "Pine Ridge", "Elk Falls", "44793", "Howard", "Lindqvist"},
    Township{"SUG", "Sugar Grove", "Greenleaf", "44794", "Paula", "Reyes"},
    Township{"WIL", "Willow Bend", "Harlow Center", "44795", "Vernon", "Ashby"},
};

struct Point {
    double latitude = 0;
    double longitude = 0;
};

/// What the road master and the guardrail runs both say of a road section.
struct Section {
    std::string route;
    std::string road;
    int number = 0; ///< along its route, from 1
    std::string code;
    const Township* township = nullptr;
    std::string direction;
    std::string from;
    std::string to;
    double beginLog = 0; ///< in miles
    double endLog = 0;
    Point begin;
    Point end;

    bool isCountyRoad() const { return route.starts_with("CR"); }
};

/// The townships, and the mail routes of their cities.
void addTownships();
/// The road classes and surface types.
void addRoadCodes();

/// A road network large enough to carry so many guardrail runs.
std::vector<Section> planRoads(int runs);
/// The road master with its history and its counter.
void addRoads(const DataFolder& data, const std::vector<Section>& sections);
/// The guardrail master with its counter.
void addGuardrail(const DataFolder& data, const std::vector<Section>& sections, int runs);

} // namespace office
