#include "settlement/PaymentAmounts.h"
