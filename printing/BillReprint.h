#pragma once

#include "platform/Task.h"

#include <QString>

namespace pos {

class TFDM;

// How the reprint of a card holder's last bill ended.
enum class ReprintOutcome { Printed, WrongCard, NoBill, BillOpen, Refused, PrintFailed };

// Finds the holder of the card (an in-house guest's card, else an account's card), the last
// bill of that holder in the department, and prints it again in full when it is closed. The
// bill on screen is put back afterwards. Each refusal is told.
Task<ReprintOutcome> ReprintLastBill(TFDM& fdm, QString cardNumber, QString department);

} // namespace pos
