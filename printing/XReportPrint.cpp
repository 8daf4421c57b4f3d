#include "printing/XReportPrint.h"
