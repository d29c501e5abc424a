namespace outfitter {}
