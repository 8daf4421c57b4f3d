#include "tests/support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

namespace pos::test {

QString SaveScreenshot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariableIsSet("ZELVORI_TEST_ARTIFACTS")
                               ? qEnvironmentVariable("ZELVORI_TEST_ARTIFACTS")
                               : QStringLiteral(POS_TEST_ARTIFACT_DIR);
    if (!QDir().mkpath(folder))
        return {};
    const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
    // Layouts still waiting to be applied are applied; no other event runs, so nothing the
    // test drives can change while the picture is taken.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    return widget->grab().save(file, "PNG") ? file : QString();
}

} // namespace pos::test
