#include "shell/framework/identity.hpp"

#include <pwd.h>
#include <unistd.h>

namespace shell {

std::string loginName() {
    const passwd* account = ::getpwuid(::getuid());
    return account ? account->pw_name : std::to_string(::getuid());
}

} // namespace shell
