#include "settlement/TFIndMenu.h"
