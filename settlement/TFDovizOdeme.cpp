#include "settlement/TFDovizOdeme.h"
