#include "output/PrintPageModel.h"
