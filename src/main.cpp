/*
 * Creates the QApplication first, then runs the shell on the program catalog.
 */
#include "program/whole_catalog.hpp"
#include "shell/startup/startup.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    const QApplication toolkit(argc, argv);
    return shell::zivir9_app(program::wholeCatalog());
}
