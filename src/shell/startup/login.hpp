#pragma once

namespace shell {

class Application;

/// In the current folder. Another program writes it; its being there turns the login on.
inline constexpr auto passwordFile = "PWORD.MEM";

/// Asks for the password, if there is one, up to three times; true when the user may go on.
bool logIn(Application& application);

} // namespace shell
