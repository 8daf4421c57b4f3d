#include "printing/TFXRapFilitre.h"
