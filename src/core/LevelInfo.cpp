#include "gameplay/Level.h"
