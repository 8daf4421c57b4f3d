#pragma once

#include <QString>

namespace pos {

// The settings of order sending, each key spelled once here. Every call reads the setting
// (through the parameter cache).

// ---- order slips
// "Siparis"/"<department> Nolu Dept Tum Siparisler 1. Yazicidan Ciksin": every new line goes to
// the printer of place 1.
bool DepartmentOrdersOnFirstPrinter(const QString& department);
// "Siparis"/"Siparisler Tum Yazıcılarda Ciksin": every place printer receives every new line.
bool OrdersOnEveryPrinter();
// "Siparis"/"SIPYAZICI Alanini Kullan": lines are routed by the product's SIPYAZICI list.
bool OrdersRoutedByProductList();
// "Siparis"/"Sipariste Siralamada Kisi Noya Gore" (default "1"): slip lines in person order.
bool OrderSlipsByPerson();
// "Siparis"/"Yazdirma Kilidi Zaman Asimi Sn" (default 180): longer than the slowest send.
int PrintClaimSeconds();

// ---- the order command
// "Adisyon"/"Bos Adisyon Kaydetme": a bill without lines is not saved.
bool EmptyBillRefused();
// "Adisyon"/"<station> Ara Hesapta Adisyon Yaz" (default "1"): the order command goes on to the
// bill's print on that workstation.
bool StationPrintsBillWithOrder(const QString& station);
// "Adisyon"/"Adisyon Yazdirilacaktir Onayi Al": the waiter is told to load the bill paper first.
bool BillPaperReminder();

} // namespace pos
