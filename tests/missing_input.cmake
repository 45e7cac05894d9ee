# The stand-in for a check whose input is missing: fails, naming what is missing.
message(FATAL_ERROR "${MISSING}")
