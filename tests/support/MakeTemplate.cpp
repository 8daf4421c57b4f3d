// Builds the template databases the tests copy (the CTest setup fixture).
#include "tests/support/TestProgram.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QString error;
    if (!pos::test::EnsureTemplates(&error)) {
        std::fprintf(stderr, "could not make the test templates: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
