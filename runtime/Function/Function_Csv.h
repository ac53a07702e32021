// load_csv: a comma-separated text file into a new ds grid of texts.
#pragma once

void RegisterCsvFunctions();
