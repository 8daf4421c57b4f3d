#pragma once

#include <QList>
#include <QString>

class QHeaderView;

namespace pos {

// How the columns of one grid view were left: per column (by its header text) its place among
// the columns, its width and whether it is hidden.
struct ColumnLayout {
    struct Column {
        QString name;
        int position = 0;
        int width = 0;
        bool hidden = false;
    };
    QList<Column> columns;
    bool isEmpty() const { return columns.isEmpty(); }
};

// The layout file of a screen: "<screen>2.tnm" in the folder "Tnm" of the program folder, in a
// folder of the logged-in user when the layouts follow the user.
QString ColumnLayoutFile(const QString& screenName);

// One section per grid view ("DBG", "RDBD", "DBD") of a plain INI file; a column's entry is
// "place,width,hidden".
ColumnLayout ReadColumnLayout(const QString& file, const QString& view);
bool WriteColumnLayouts(const QString& file, const QList<QPair<QString, ColumnLayout>>& views,
                        QString* error);

// What a grid's header shows, and the same brought back (columns unknown to the layout keep
// their places after the known ones).
ColumnLayout LayoutOfHeader(const QHeaderView& header);
void ApplyColumnLayout(QHeaderView& header, const ColumnLayout& layout);

// "Kolon Tasarımını Kaydet": the views' layouts stored for the screen, after the system password
// when the settings ask for it. False when refused or failed (told).
bool StoreScreenLayouts(const QString& screenName,
                        const QList<QPair<QString, const QHeaderView*>>& views);
// The stored layouts brought back to the views that have one; false when there is no file.
bool RestoreScreenLayouts(const QString& screenName,
                          const QList<QPair<QString, QHeaderView*>>& views);
// "Kolon Tasarımını Orjinale Çevir": the layout file removed.
bool ForgetScreenLayouts(const QString& screenName);

} // namespace pos
