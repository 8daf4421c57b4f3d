#include "core/schema/Catalogue.h"

namespace pos {

const ColumnDef* TableDef::column(const QString& name) const {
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
    static const bool core = (catalogue.registerOnce("core", RegisterCoreSchema), true);
    (void)core;
    return catalogue;
}

void Catalogue::registerOnce(const char* name, void (*registerTables)(Catalogue&)) {
    const QString key = QString::fromLatin1(name);
    if (registered_.contains(key))
        return;
    registered_ << key;
    registerTables(*this);
}

void Catalogue::addTable(DatabaseRole role, TableDef table) {
    (role == DatabaseRole::Main ? mainTables_ : setupTables_).push_back(std::move(table));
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
    bare.remove('[').remove(']').remove('"');
    for (const auto* list : {&mainTables_, &setupTables_}) {
        for (const auto& t : *list) {
            if (t.name.compare(bare, Qt::CaseInsensitive) == 0)
                return &t;
        }
    }
    return nullptr;
}

bool Catalogue::isKnownColumn(const QString& tableName, const QString& column) const {
    const TableDef* t = table(tableName);
    return t && t->column(column);
}

ColumnDef Col(const QString& name, ColumnType type, int length, bool notNull) {
    return ColumnDef{name, type, length, notNull};
}

} // namespace pos
