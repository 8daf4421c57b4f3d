// Filled in by the bill printing build-up.
