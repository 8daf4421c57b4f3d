#include "settlement/TFANoVer.h"
