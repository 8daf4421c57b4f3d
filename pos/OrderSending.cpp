// Filled in by the order sending build-up.
