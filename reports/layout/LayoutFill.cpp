// Filled in by the report layout build-up.
