// Anchor of the model library until its first classes land.
