#include "platform/geo/receiver/nmea.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace geo {
namespace {

/// The standard allows 82 characters; receivers of high precision send more.
constexpr std::size_t longestSentence = 200;
constexpr std::size_t checksumLength = 3; // "*" and two hexadecimal digits

using Fields = std::vector<std::string_view>;

Fields split(std::string_view body) {
    Fields fields;
    for (auto comma = body.find(','); comma != std::string_view::npos; comma = body.find(',')) {
        fields.push_back(body.substr(0, comma));
        body.remove_prefix(comma + 1);
    }
    fields.push_back(body);
    return fields;
}

bool checksumHolds(std::string_view body, std::string_view digits) {
    unsigned stated = 0;
    const char* end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, stated, 16).ptr != end)
        return false;
    for (const unsigned char byte : body)
        stated ^= byte;
    return stated == 0;
}

bool isOneOf(std::string_view field, std::string_view letters) {
    return field.size() == 1 && letters.find(field) != std::string_view::npos;
}

/// An angle written dddmm.mmmm. `sides` are the letters of the positive and the negative hemisphere.
std::optional<double> angle(std::string_view text, std::string_view side, std::string_view sides,
                            double limit) {
    double number = -1;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data(), end, number, std::chars_format::fixed).ptr != end)
        return std::nullopt;
    const double minutes = std::fmod(number, 100);
    const double degrees = (number - minutes) / 100 + minutes / 60;
    const bool exists = number >= 0 && minutes <= 60 && degrees <= limit;
    if (!exists || !isOneOf(side, sides))
        return std::nullopt;
    return side[0] == sides[0] ? degrees : -degrees;
}

std::optional<Position> positionAt(const Fields& fields, std::size_t first) {
    const auto latitude = angle(fields[first], fields[first + 1], "NS", 90);
    const auto longitude = angle(fields[first + 2], fields[first + 3], "EW", 180);
    if (!latitude || !longitude)
        return std::nullopt;
    return Position{*latitude, *longitude};
}

int number(std::string_view digits) {
    int value = -1;
    const char* end = digits.data() + digits.size();
    return std::from_chars(digits.data(), end, value).ptr == end ? value : -1;
}

/// A time of day written hhmmss, with or without a fraction of the second.
std::optional<std::chrono::milliseconds> timeOfDay(std::string_view text) {
    constexpr std::size_t digits = 6;
    double seconds = -1;
    const char* end = text.data() + text.size();
    const bool whole = text.size() >= digits &&
                       std::from_chars(text.data() + 4, end, seconds, std::chars_format::fixed).ptr == end;
    const int hours = whole ? number(text.substr(0, 2)) : -1;
    const int minutes = whole ? number(text.substr(2, 2)) : -1;
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds >= 61)
        return std::nullopt;
    return std::chrono::hours(hours) + std::chrono::minutes(minutes) +
           std::chrono::milliseconds(std::lround(seconds * 1000));
}

// "P" begins a maker's own sentence.
bool isTimed(std::string_view name) {
    return name.size() == 5 && !name.starts_with('P') &&
           (name.ends_with("GGA") || name.ends_with("RMC") || name.ends_with("GLL") || name.ends_with("GNS"));
}

/// Where the time of day stands, in a sentence that has one.
std::size_t timeField(std::string_view name) {
    return name.ends_with("GLL") ? 5 : 1;
}

/// A position that is estimated, entered by hand or simulated (quality 6 to 8; mode E, M or S) is no fix.
/// A GNS sentence has a mode for each satellite system, and a fix when one of them has.
std::optional<Position> fixOf(const Fields& fields) {
    const std::string_view name = fields[0];
    if (!isTimed(name) || fields.size() < 7)
        return std::nullopt;
    if (name.ends_with("GGA") && isOneOf(fields[6], "123459"))
        return positionAt(fields, 2);
    if (name.ends_with("RMC") && fields[2] == "A" && !(fields.size() > 12 && isOneOf(fields[12], "NEMS")))
        return positionAt(fields, 3);
    if (name.ends_with("GLL") && fields[6] == "A" && !(fields.size() > 7 && isOneOf(fields[7], "NEMS")))
        return positionAt(fields, 1);
    if (name.ends_with("GNS") && fields[6].find_first_of("ADPRF") != std::string_view::npos)
        return positionAt(fields, 2);
    return std::nullopt;
}

std::optional<Sentence> sentenceIn(std::string_view text) {
    const std::size_t star = text.size() - checksumLength;
    const std::string_view body = text.substr(1, star - 1);
    if (!checksumHolds(body, text.substr(star + 1)))
        return std::nullopt;
    const Fields fields = split(body);
    Sentence sentence{.fix = fixOf(fields)};
    if (isTimed(fields[0]) && fields.size() > timeField(fields[0]))
        sentence.time = timeOfDay(fields[timeField(fields[0])]);
    return sentence;
}

} // namespace

std::vector<Sentence> NmeaReader::read(std::string_view bytes) {
    std::vector<Sentence> sentences;
    for (const char byte : bytes) {
        if (byte == '$' || sentence_.size() >= longestSentence)
            sentence_.clear();
        if (byte == '$' || !sentence_.empty())
            sentence_ += byte;
        if (sentence_.size() > checksumLength && sentence_[sentence_.size() - checksumLength] == '*') {
            if (const auto sentence = sentenceIn(sentence_))
                sentences.push_back(*sentence);
            sentence_.clear();
        }
    }
    return sentences;
}

std::optional<Position> FreshFixes::take(const Sentence& sentence, std::chrono::milliseconds since) {
    using namespace std::chrono_literals;
    constexpr std::chrono::milliseconds day = 24h;
    // Long enough that a port that gives up what it held at even twice the receiver's pace is found out.
    const std::chrono::milliseconds steadily = lateness_ * 3 / 2;
    // What is older tells nothing more of the pace.
    const std::chrono::milliseconds remembered = lateness_ * 20;

    heard_ = true;
    if (!sentence.time)
        return byArrival(sentence, since);
    // The sentences of one fix share its time, and come within the lateness.
    if (*sentence.time != lastTime_.time)
        lastTime_ = {*sentence.time, since};
    if (isFrozen(since)) {
        paced_.clear();
        return byArrival(sentence, since);
    }
    Heard heard{*sentence.time, since};
    if (!paced_.empty()) {
        // Midnight begins the times anew; any other step back is a clock set anew, or another recording,
        // and what came before tells nothing of the new times.
        const std::chrono::milliseconds latest = paced_.back().time;
        heard.time += latest / day * day;
        if (heard.time < latest - day / 2)
            heard.time += day;
        else if (heard.time > latest + day / 2)
            heard.time -= day;
        if (heard.time < latest)
            paced_.clear();
    }
    const auto offsets = [this] { // of a range that is not empty
        const auto [low, high] = std::ranges::minmax_element(paced_, {}, &Heard::offset);
        return std::pair{low->offset(), high->offset()};
    };
    // A time further ahead of the computer's than the lateness allows: the port held this sentence, or the
    // ones before it.
    ranAhead_ = !paced_.empty() && heard.offset() > offsets().first + lateness_;

    // The pace holds as long as the offsets stay within the lateness of each other.
    paced_.push_back(heard);
    while (offsets().second - offsets().first > lateness_ || since - paced_.front().since > remembered)
        paced_.pop_front();

    // The receiver's time at the moment, as far as its own pace tells.
    const std::chrono::milliseconds then = offsets().second;
    const bool steady = since - paced_.front().since >= steadily;
    return steady && heard.time >= then + lateness_ ? sentence.fix : std::nullopt;
}

bool FreshFixes::isFrozen(std::chrono::milliseconds since) const {
    return since - lastTime_.since > lateness_;
}

std::optional<Position> FreshFixes::byArrival(const Sentence& sentence, std::chrono::milliseconds since) {
    const std::chrono::milliseconds steadily = lateness_ * 3 / 2;
    const std::chrono::milliseconds remembered = lateness_ * 20;
    // A receiver whose time runs tells by it, of these sentences too.
    if (!paced_.empty() && since - paced_.back().since > remembered)
        paced_.clear();
    // What the port held comes at once as it opens; the receiver's own sentences keep coming after that.
    if (!firstArrival_)
        firstArrival_ = since;
    return paced_.empty() && since - *firstArrival_ >= steadily ? sentence.fix : std::nullopt;
}

} // namespace geo
