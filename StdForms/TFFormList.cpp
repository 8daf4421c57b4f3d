/*
 * Builds the "Form Listesi" screen on FORMLAR, ordered by FORMADI, with the FORMDETAY rows joined
 * through FORMADI on both sides as its detail.
 */
#include "StdForms/TFFormList.h"

namespace pos {

namespace {

ScreenDesign FormListDesign() {
    ScreenDesign design;
    design.name = QStringLiteral("TFFormList");
    design.caption = QStringLiteral("Form Listesi");
    design.table = QStringLiteral("FORMLAR");
    design.order = QStringLiteral("FORMADI");
    return design;
}

} // namespace

TFFormList::TFFormList(QWidget* parent) : TFStdDev(FormListDesign(), parent) {
    setDetail(QStringLiteral("FORMDETAY"), QStringLiteral("FORMADI"), QStringLiteral("FORMADI"));
}

} // namespace pos
