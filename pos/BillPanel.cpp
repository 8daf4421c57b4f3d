// Filled in by the working screen's build-up.
