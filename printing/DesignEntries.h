#pragma once

#include <QString>

namespace pos {

class TFDM;

// The design entries of the working screen's settings menu: the bill, order-slip and invoice
// designs shown as layouts with the bill on screen, or their text templates opened in the
// editor. False when nothing was shown (refused or failed, told).

// "Adisyon Tasarımı": the bill layout with its VAT breakdown, or "ADISYON.RPF".
bool OpenBillDesign(TFDM& fdm);
// "Sipariş Tasarımı" (system password): the order-slip layout with the bill's unsent lines, or
// "SIPARIS.RPF".
bool OpenOrderSlipDesign(TFDM& fdm);
// "Fatura Tasarımı": the invoice layout, shown with the rights level 7; the user's own level
// comes back afterwards.
bool OpenInvoiceDesign(TFDM& fdm);
// "Adisyon Başlığı Tasarımı" and "Adisyon İçeriği Tasarımı" (system password): a template
// file of "Tsr" in the editor.
bool OpenTemplateDesign(const QString& fileName);

} // namespace pos
