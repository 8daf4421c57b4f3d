#include "printing/XReport.h"
