#include "printing/ZReport.h"
