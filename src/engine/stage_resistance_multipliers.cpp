#include "engine/pass_context.h"
#include "engine/stages.h"

void stageResistanceMultipliers(PassContext&) {}
