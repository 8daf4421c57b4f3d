#include "settlement/TFOdaNo.h"
