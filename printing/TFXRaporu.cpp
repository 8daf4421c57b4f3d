#include "printing/TFXRaporu.h"
