#pragma once

#include <QString>

class QWidget;

namespace pos::test {

// Saves what a widget shows as a PNG in the test run's artifact folder (a reviewer looks at the
// screens there); returns the file, or empty when it could not be written.
QString SaveScreenshot(QWidget* widget, const QString& name);

} // namespace pos::test
