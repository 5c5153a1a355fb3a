#include "map/Module1_shapeTags.h"
