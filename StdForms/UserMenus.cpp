/*
 * Reads a screen's user menu tree from TDMENU and looks up item commands. readLevel queries one
 * level ordered by MENUID, with the top level being rows whose USTMENU is 0 or NULL, then recurses
 * into each item. The `seen` set is shared across the whole read, so an id is taken at most once
 * anywhere in the tree. A failed query yields an empty level rather than an error.
 */
#include "StdForms/UserMenus.h"

#include "core/SqlServices.h"
#include "platform/DialogService.h"

#include <QSet>

namespace pos {

namespace {

QList<UserMenuItem> readLevel(const QString& screenName, int parent, QSet<int>& seen) {
    const StatementResult rows =
        parent == 0 ? ExecReported(QStringLiteral("SELECT MENUID,CAPTION,TUR FROM TDMENU WHERE "
                                                  "(USTMENU=0 OR USTMENU IS NULL) AND FORMADI=? "
                                                  "ORDER BY MENUID"),
                                   {screenName})
                    : ExecReported(QStringLiteral("SELECT MENUID,CAPTION,TUR FROM TDMENU WHERE "
                                                  "USTMENU=? AND FORMADI=? ORDER BY MENUID"),
                                   {parent, screenName});
    QList<UserMenuItem> items;
    if (!rows.ok)
        return items;
    for (const QVariantList& row : rows.rows) {
        UserMenuItem item;
        item.id = row.value(0).toInt();
        // For example, a top-level item numbered 0 is read again by its own child query
        // (USTMENU=0); skipping it here ends that loop.
        if (seen.contains(item.id))
            continue;
        seen.insert(item.id);
        item.caption = row.value(1).toString();
        item.kind = row.value(2).toString();
        items << item;
    }
    // Children are read only after the whole level is marked seen, so an id repeated deeper under
    // a sibling is dropped.
    for (UserMenuItem& item : items)
        item.children = readLevel(screenName, item.id, seen);
    return items;
}

} // namespace

QList<UserMenuItem> ReadUserMenu(const QString& screenName) {
    QSet<int> seen;
    return readLevel(screenName, 0, seen);
}

QString UserMenuCommand(int menuId) {
    const StatementResult r =
        ExecReported(QStringLiteral("SELECT KOMUT FROM TDMENU WHERE MENUID=?"), {menuId});
    // Empty when the query fails, finds no row, or the command is only whitespace.
    return r.ok && r.hasRows() ? r.value().toString().trimmed() : QString();
}

bool RunUserMenuCommand(int menuId) {
    // With no command, false is returned without any message.
    if (UserMenuCommand(menuId).isEmpty())
        return false;
    ShowInfo(QStringLiteral("Menü komutları bu sürümde çalıştırılamıyor."));
    return false;
}

} // namespace pos
