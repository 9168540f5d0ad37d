#pragma once

#include "stock/programs.h"
