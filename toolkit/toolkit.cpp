// Anchor of the toolkit library until its first classes land.
