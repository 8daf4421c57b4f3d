#include "settlement/BillClosing.h"
