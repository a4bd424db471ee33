# Shared by the scripts beside it, which all work from the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The web engine refuses to start its sandbox as root.
((EUID != 0)) || export QTWEBENGINE_DISABLE_SANDBOX=1

# build PRESET [CMAKE OPTION...]
build() {
    cmake --preset "$@" --log-level=WARNING >/dev/null
    cmake --build "build/$1"
}

# The project's C++ files, each ended by a zero byte.
sources() {
    find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.hpp' \) -print0
}
