// The matrix built-ins (every mode) and the matrix stack built-ins (camera
// mode only; registering them also resets the stack's base to the
// identity).
#pragma once

void RegisterMatrixFunctions();
void RegisterMatrixStackFunctions();
