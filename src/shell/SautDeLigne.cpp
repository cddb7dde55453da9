/*
 * Starts out empty, so lines joined before it is set run together.
 */
#include "shell/SautDeLigne.h"

QString SautDeLigne;
