/*
 * Adds speed to the angle each step, unscaled by elapsed time.
 */
#include "animation/Rotate.h"

void Rotate::fixedUpdate() { transform().rotateZ(speed); }
