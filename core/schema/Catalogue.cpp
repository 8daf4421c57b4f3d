/*
 * Holds the table and view definitions, kept separately for the main and setup databases, and
 * looks tables up by name without regard to case. The singleton registers the core schema on first
 * use; registerOnce runs each named registration function once, and addTable keeps an upper-case
 * name index of role and position into the per-role vectors.
 */
#include "core/schema/Catalogue.h"

namespace pos {

const ColumnDef* TableDef::column(const QString& name) const {
    // Names nearly always come as the catalogue spells them: the exact match is cheap.
    for (const auto& c : columns) {
        if (c.name == name)
            return &c;
    }
    // Falls back to a case-insensitive scan, so "kodu" still finds KODU.
    for (const auto& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

bool TableDef::isIdentity(const QString& name) const {
    const ColumnDef* c = column(name);
    return c && c->type == ColumnType::Identity;
}

void RegisterCoreSchema(Catalogue& catalogue); // CoreTables.cpp

Catalogue& Catalogue::instance() {
    static Catalogue catalogue;
    // A function-local static initialiser, so the core schema is registered once, thread-safely,
    // on the first call.
    static const bool core = (catalogue.registerOnce("core", RegisterCoreSchema), true);
    (void)core;
    return catalogue;
}

void Catalogue::registerOnce(const char* name, void (*registerTables)(Catalogue&)) {
    const QString key = QString::fromLatin1(name);
    // A repeated name is ignored, so registering the same key twice adds no duplicate tables.
    if (registered_.contains(key))
        return;
    registered_ << key;
    registerTables(*this);
}

void Catalogue::addTable(DatabaseRole role, TableDef table) {
    std::vector<TableDef>& list = role == DatabaseRole::Main ? mainTables_ : setupTables_;
    const QString key = table.name.toUpper();
    list.push_back(std::move(table));
    // The first of a name wins, a main table before a setup one.
    const auto found = tableIndex_.constFind(key);
    // E.g. FOO added to setup and then to main: main replaces the index entry; a second main FOO
    // is stored but not indexed.
    if (found == tableIndex_.constEnd() ||
        (role == DatabaseRole::Main && found->first == DatabaseRole::Setup))
        tableIndex_.insert(key, {role, list.size() - 1});
}

void Catalogue::addView(DatabaseRole role, ViewDef view) {
    (role == DatabaseRole::Main ? mainViews_ : setupViews_).push_back(std::move(view));
}

const std::vector<TableDef>& Catalogue::tables(DatabaseRole role) const {
    return role == DatabaseRole::Main ? mainTables_ : setupTables_;
}

const std::vector<ViewDef>& Catalogue::views(DatabaseRole role) const {
    return role == DatabaseRole::Main ? mainViews_ : setupViews_;
}

const TableDef* Catalogue::table(const QString& name) const {
    QString bare = name;
    // Brackets and double quotes are stripped, so [USER], "user" and User all find the same table.
    bare.remove('[').remove(']').remove('"');
    const auto found = tableIndex_.constFind(bare.toUpper());
    if (found == tableIndex_.constEnd())
        return nullptr;
    return &tables(found->first)[found->second];
}

bool Catalogue::isKnownColumn(const QString& tableName, const QString& column) const {
    const TableDef* t = table(tableName);
    return t && t->column(column);
}

ColumnDef Col(const QString& name, ColumnType type, int length, bool notNull) {
    return ColumnDef{name, type, length, notNull};
}

} // namespace pos
