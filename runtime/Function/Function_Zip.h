// zip_unzip: an archive extracted into a folder of the save area.
#pragma once

void RegisterZipFunctions();
