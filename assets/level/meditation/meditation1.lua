-- The first tier: slow storm clouds, one at a time with at most one companion.
CreateRelaxingThoughts(relaxingThoughts)
CreateStressingThoughts(stressingThoughts)
