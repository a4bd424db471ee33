#include "shell/framework/identity.hpp"

#include <QString>

namespace shell {

std::string loginName() {
    return qEnvironmentVariable("USERNAME").toStdString();
}

} // namespace shell
