/*
 * Lists the MESAJ rows meant for the logged-in user, newest TARIH first, through a filter that
 * MessageFilter builds from the user code. Toggling CbOkundu rebuilds that filter with or without
 * read messages. On the record page the save button does one of two things. For a new record it
 * sends a message, to the typed recipient or to everyone with CbHerkese. For an existing record it
 * marks the shown message read. In both cases it then returns to a freshly read list.
 */
#include "StdForms/TFMesajListesi.h"

#include "StdForms/StdScreenOpeners.h"
#include "core/LoginContext.h"
#include "core/UserMessages.h"
#include "platform/DialogService.h"

#include <QCheckBox>
#include <QLayout>
#include <QPushButton>
#include <QToolBar>

namespace pos {

namespace {

ScreenDesign MessageDesign() {
    ScreenDesign design;
    design.name = QStringLiteral("TFMesaj");
    design.caption = QStringLiteral("Mesaj Listesi");
    design.table = QStringLiteral("MESAJ");
    design.order = QStringLiteral("TARIH DESC");
    return design;
}

} // namespace

TFMesajListesi::TFMesajListesi(QWidget* parent) : TFStdDev(MessageDesign(), parent) {
    // The screen starts without read messages, which matches the unticked CbOkundu.
    const MessageListFilter filter = MessageFilter(LoginContext::current().UserCode, false);
    mainSet().eFilter = filter.sql;
    mainSet().eFilterParams = filter.values;
    // Sender, time and the read mark are the program's.
    for (const char* field : {"MESAJID", "GONDEREN", "TARIH", "OKUNDU"})
        hideRecordField(QString::fromLatin1(field));
    CbOkundu = new QCheckBox(QStringLiteral("Okundu Olanları Göster"), this);
    CbOkundu->setObjectName(QStringLiteral("CbOkundu"));
    toolBar()->addWidget(CbOkundu);
    connect(CbOkundu, &QCheckBox::toggled, this, &TFMesajListesi::showRead);
    // CbHerkese sits on the record panel, because it only concerns the message being written
    // there.
    CbHerkese = new QCheckBox(QStringLiteral("Herkese Gönder"), recordPanel());
    CbHerkese->setObjectName(QStringLiteral("CbHerkese"));
    recordPanel()->layout()->addWidget(CbHerkese);
}

void TFMesajListesi::openList() {
    OpenStdScreen(new TFMesajListesi, 0, false);
}

void TFMesajListesi::showRead(bool on) {
    const MessageListFilter filter = MessageFilter(LoginContext::current().UserCode, on);
    // Replaces the base filter rather than adding to it, so toggling back and forth does not pile
    // up conditions.
    controller().setBaseFilter(filter.sql, filter.values);
    RecordNoShow();
}

void TFMesajListesi::PCChange(int page) {
    // The base handling runs first; then the insert state decides the save caption and whether
    // CbHerkese shows.
    TFStdDev::PCChange(page);
    const bool inserting = mainSet().state() == TDDSet::State::Insert;
    saveButton()->setText(MessageSaveCaption(inserting));
    // Only a new message can be to everybody; a received one may always be marked read.
    CbHerkese->setVisible(inserting);
    if (!inserting)
        saveButton()->setEnabled(true);
}

bool TFMesajListesi::AKaydetExecute() {
    TDDSet& set = mainSet();
    if (set.state() == TDDSet::State::Insert) {
        // The editors are copied into the record first, so the values sent are the typed ones. A
        // refused value ends the save with the page still open.
        if (!pushEditors())
            return false;
        const SendResult sent =
            SendUserMessage(set.value(QStringLiteral("ALAN")).toString(),
                            set.value(QStringLiteral("ALANNADI")).toString(),
                            set.value(QStringLiteral("MESAJ")).toString(), CbHerkese->isChecked());
        if (!sent.ok) {
            ShowWarning(sent.error); // what was typed stays
            return false;
        }
    } else if (set.recNo() >= 0) {
        MarkMessageRead(set.value(QStringLiteral("MESAJID")).toInt());
    }
    // The record itself is never posted here: any edit is cancelled, then the set is closed and
    // RefreshList reads the list again.
    if (controller().editing())
        set.cancel();
    controller().showPage(ScreenPage::List);
    set.close();
    // The result is whether that re-read worked.
    return RefreshList();
}

} // namespace pos
