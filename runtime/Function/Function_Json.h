// json_encode and json_decode: ds maps to JSON text and back.
#pragma once

void RegisterJsonFunctions();
