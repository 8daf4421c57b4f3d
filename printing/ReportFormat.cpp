#include "printing/ReportFormat.h"
