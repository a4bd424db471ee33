#pragma once

#include <string>

class QWidget;

// Who the program is, and who runs it.
namespace shell {

namespace identity {
inline constexpr auto caption = "Plorvin 9.0 by Vantreo, Inc.";
inline constexpr auto company = "Vantreo, Inc.";
inline constexpr auto legalNotice = "Copyright Vantreo, Inc. All rights reserved.";
inline constexpr auto releaseDate = "02/08/24";
inline constexpr auto image = R"(c:\v9\icons\trffc16.ico)";
} // namespace identity

/// The image, caption, company, version and legal notice, for the splash window and the about box.
QWidget* makeNameplate();

std::string loginName();
/// As "GARAGE # clerk".
std::string machineAndUser();

} // namespace shell
