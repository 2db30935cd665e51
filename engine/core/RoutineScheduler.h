#pragma once
// The scheduler lives beside the routine type it resumes.
#include "engine/core/Routine.h"
