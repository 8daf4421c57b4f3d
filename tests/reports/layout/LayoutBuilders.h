/*
 * Builds LayoutObject and LayoutBand values for tests in one call each. Field objects read one
 * field of a data set. Sum objects reuse the field builder, then switch kind and start from Money
 * format. band puts objects into a band of a given kind and height, bound to the Master data set
 * unless told otherwise.
 */
#pragma once

#include "reports/layout/Layout.h"
#include <QRectF>
#include <QString>
#include <vector>

// Short ways to write a layout's bands and objects in tests.
namespace pos::test {

inline LayoutObject textObject(const QString& name, const QString& text, QRectF rect) {
    LayoutObject o;
    o.name = name;
    o.text = text;
    o.rect = rect;
    return o;
}

inline LayoutObject fieldObject(LayoutDataset dataset, const QString& field, QRectF rect,
                                LayoutFormat format = LayoutFormat::Text) {
    LayoutObject o;
    o.kind = LayoutObjectKind::Field;
    o.dataset = dataset;
    o.field = field;
    o.rect = rect;
    o.format = format;
    return o;
}

inline LayoutObject sumObject(LayoutDataset dataset, const QString& field, QRectF rect,
                              bool count) {
    LayoutObject o = fieldObject(dataset, field, rect, LayoutFormat::Money);
    o.kind = LayoutObjectKind::Sum;
    o.count = count;
    // A count gives a plain number, so it does not keep the Money format that a sum of amounts
    // gets.
    if (count)
        o.format = LayoutFormat::Text;
    return o;
}

inline LayoutBand band(LayoutBandKind kind, double height, std::vector<LayoutObject> objects,
                       LayoutDataset dataset = LayoutDataset::Master) {
    LayoutBand b;
    b.kind = kind;
    b.height = height;
    b.dataset = dataset;
    b.objects = std::move(objects);
    return b;
}

} // namespace pos::test
