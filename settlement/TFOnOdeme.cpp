#include "settlement/TFOnOdeme.h"
