#include "settlement/TFKKSec.h"
