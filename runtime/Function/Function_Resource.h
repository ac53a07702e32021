// The resource family of built-ins: resources looked up by name.
#pragma once

void RegisterResourceFunctions();
